// The desktop's new ids (the device id, session ids): version 4 UUIDs
// whose random bits come from the kernel's generator, with a logged
// fallback when it fails. libcrypto's generator is not started for them: a
// replaced one (through the older method table) shows whether it is asked.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <gtest/gtest.h>
#include <openssl/rand.h>

#include <regex>
#include <set>
#include <string>

#include "host/base/environment.hpp"
#include "support/fakes.hpp"

namespace cragholm {
namespace {

// libcrypto's generator replaced while the object lives: it hands out the
// bytes 0, 1, 2... and counts its calls.
class CountedCryptoRandom {
  public:
    CountedCryptoRandom() : previous_(RAND_get_rand_method()) {
        calls_ = 0;
        method_.bytes = &CountedCryptoRandom::bytes;
        method_.status = [] { return 1; };
        RAND_set_rand_method(&method_);
    }
    ~CountedCryptoRandom() { RAND_set_rand_method(previous_); }
    CountedCryptoRandom(const CountedCryptoRandom&) = delete;
    CountedCryptoRandom& operator=(const CountedCryptoRandom&) = delete;
    static int calls() { return calls_; }

  private:
    static int bytes(unsigned char* out, int n) {
        ++calls_;
        for (int i = 0; i < n; ++i)
            out[i] = static_cast<unsigned char>(i);
        return 1;
    }
    static inline int calls_ = 0;
    const RAND_METHOD* previous_;
    RAND_METHOD method_{};
};

// The source of random bytes replaced while the object lives: it hands out
// the bytes 0, 1, 2... (from `start`), or fails every call.
class ScriptedRandomSource {
  public:
    ScriptedRandomSource(bool fail, unsigned char start) : failing_(fail), next_(start) {
        host::SystemEnvironment::setRandomSource([this](unsigned char* out, std::size_t n) {
            ++calls_;
            if (failing_) return false;
            for (std::size_t i = 0; i < n; ++i)
                out[i] = next_++;
            return true;
        });
    }
    ~ScriptedRandomSource() { host::SystemEnvironment::setRandomSource(nullptr); }
    ScriptedRandomSource(const ScriptedRandomSource&) = delete;
    ScriptedRandomSource& operator=(const ScriptedRandomSource&) = delete;
    int calls() const { return calls_; }

  private:
    bool failing_;
    unsigned char next_;
    int calls_ = 0;
};

bool isVersion4Uuid(const std::string& id) {
    static const std::regex form(
        "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    return std::regex_match(id, form);
}

TEST(SystemEnvironment, NewIdsAreMadeOfTheSourcesRandomBytes) {
    host::SystemEnvironment env;
    {
        ScriptedRandomSource scripted(false, 0x00);
        // Sixteen bytes in order; the version and variant bits set.
        EXPECT_EQ(env.newGuid(), "00010203-0405-4607-8809-0a0b0c0d0e0f");
        EXPECT_EQ(env.newGuid(), "10111213-1415-4617-9819-1a1b1c1d1e1f");
        EXPECT_EQ(scripted.calls(), 2);
    }
    {
        ScriptedRandomSource scripted(false, 0xf0);
        EXPECT_EQ(env.newGuid(), "f0f1f2f3-f4f5-46f7-b8f9-fafbfcfdfeff");
    }
    // The real source: well formed, never the same twice.
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = env.newGuid();
        EXPECT_TRUE(isVersion4Uuid(id)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
}

// The kernel gives the bytes: libcrypto's generator, which would load and
// start its whole machinery for sixteen bytes, is never asked.
TEST(SystemEnvironment, NewIdsComeFromTheKernelNotLibcrypto) {
    host::SystemEnvironment env;
    CountedCryptoRandom crypto;
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        const std::string id = env.newGuid();
        EXPECT_TRUE(isVersion4Uuid(id)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 20u);
    EXPECT_EQ(CountedCryptoRandom::calls(), 0);
}

TEST(SystemEnvironment, AFailingSourceFallsBackAndSaysSo) {
    test::RecordingLogSink log;
    host::ScopedPort<host::LogSink> logPort{log};
    host::SystemEnvironment env;
    ScriptedRandomSource scripted(true, 0);
    const std::string a = env.newGuid(), b = env.newGuid();
    EXPECT_EQ(scripted.calls(), 2);
    EXPECT_TRUE(isVersion4Uuid(a)) << a;
    EXPECT_TRUE(isVersion4Uuid(b)) << b;
    EXPECT_NE(a, b);
    EXPECT_TRUE(log.contains("Environment> No random bytes from the kernel"));
}

// The screen is the size the desktop runs at, as the display system tells
// it; the kernel's display files are asked only when it tells nothing (here
// the test machine's, which may have none).
TEST(SystemEnvironment, TheScreenIsTheDesktopsCurrentMode) {
    host::SystemEnvironment env;
    host::SystemEnvironment::setDesktopModeQuery(nullptr);
    const auto kernel = env.screenSize();
    struct Case {
        std::optional<host::PixelSize> desktop;
        bool taken;
    };
    const Case cases[] = {
        {host::PixelSize{1280, 720}, true},
        {host::PixelSize{1366, 768}, true},
        {host::PixelSize{2560, 1440}, true},
        {host::PixelSize{1024, 768}, true},
        {std::nullopt, false},
        {host::PixelSize{0, 768}, false},
    };
    for (const Case& c : cases) {
        int asked = 0;
        host::SystemEnvironment::setDesktopModeQuery([&] {
            ++asked;
            return c.desktop;
        });
        const auto screen = env.screenSize();
        EXPECT_EQ(asked, 1);
        if (c.taken) {
            ASSERT_TRUE(screen);
            EXPECT_EQ(screen->width, c.desktop->width);
            EXPECT_EQ(screen->height, c.desktop->height);
        } else {
            EXPECT_EQ(screen.has_value(), kernel.has_value());
            if (screen && kernel) {
                EXPECT_EQ(screen->width, kernel->width);
            }
        }
    }
    host::SystemEnvironment::setDesktopModeQuery(nullptr);
}

}  // namespace
}  // namespace cragholm
