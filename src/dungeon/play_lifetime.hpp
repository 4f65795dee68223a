#pragma once
// A token owned by a collaborator of the dungeon scene: callbacks it hands
// to popups and other screens run only while it (and so the scene) lives.
#include <memory>
#include <utility>

namespace cragholm {

class PlayLifetime {
  public:
    template <class F>
    auto guard(F fn) const {
        return
            [alive = std::weak_ptr<const int>(token_), fn = std::move(fn)](auto&&... args) mutable {
                if (alive.lock()) fn(std::forward<decltype(args)>(args)...);
            };
    }

  private:
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

}  // namespace cragholm
