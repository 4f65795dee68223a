/*
 * Turns the ids of a game record into a picture in two steps: EntityImages works out the path,
 * then the shared create() passes it with the caller's options to TLFactory::createImage. The
 * public functions differ only in the path rule they ask for, and nothing is stored between calls.
 */
#include "ui/entity_pictures.hpp"

#include "entities/registry/entity.hpp"
#include "entities/registry/entity_images.hpp"

namespace cragholm {

namespace {

std::shared_ptr<TLObject> create(const std::optional<std::string>& path,
                                 const TLPlaceOptions& options) {
    // Without a path the factory is not called at all. Null can therefore mean either no path or
    // no picture from the factory, and the caller cannot tell which.
    if (!path) return nullptr;
    return TLFactory::createImage(*path, options);
}

}  // namespace

std::shared_ptr<TLObject> loadEntityImage(Entity& entity, const std::string& type,
                                          const TLPlaceOptions& options) {
    return create(EntityImages::imagePath(entity, type), options);
}

std::shared_ptr<TLObject> loadBoardTileImage(const std::string& imageId,
                                             const std::string& sourceClass,
                                             const std::string& sourcePackage,
                                             const TLPlaceOptions& options) {
    return create(EntityImages::boardTileImagePath(imageId, sourceClass, sourcePackage), options);
}

std::shared_ptr<TLObject> loadDoorImage(bool open, const std::string& imageId,
                                        const std::string& sourceClass,
                                        const std::string& sourcePackage,
                                        const TLPlaceOptions& options) {
    return create(EntityImages::doorImagePath(open, imageId, sourceClass, sourcePackage), options);
}

std::shared_ptr<TLObject> loadKeyImage(const std::string& keyId, bool icon,
                                       const TLPlaceOptions& options) {
    return create(EntityImages::doorKeyImagePath(keyId, icon), options);
}

}  // namespace cragholm
