#pragma once
// A port is an interface to something outside the game (clock, files, log
// output...). Each has one current implementation, reached through port<I>():
// the real one by default, a fake while a test holds a ScopedPort.

namespace cragholm::host {

// Each port's own .cpp defines this for its interface, returning the real
// implementation (made on first use, alive for the whole run).
template <class I>
I& defaultPort();

template <class I>
class PortSlot {
  public:
    static I*& current() {
        static I* slot = nullptr;
        return slot;
    }
};

template <class I>
I& port() {
    I* p = PortSlot<I>::current();
    return p ? *p : defaultPort<I>();
}

// Replaces a port for the lifetime of this object (tests, tools).
template <class I>
class ScopedPort {
  public:
    explicit ScopedPort(I& replacement) : previous_(PortSlot<I>::current()) {
        PortSlot<I>::current() = &replacement;
    }
    ~ScopedPort() { PortSlot<I>::current() = previous_; }
    ScopedPort(const ScopedPort&) = delete;
    ScopedPort& operator=(const ScopedPort&) = delete;

  private:
    I* previous_;
};

}  // namespace cragholm::host
