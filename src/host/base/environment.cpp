/*
 * Answers questions about the machine from environment variables, uname and the kernel's files
 * under /sys, and makes new ids. Facts that cannot be found come back as nothing, while the
 * documents folder and the ids have fallbacks and always yield a value. The random source and the
 * desktop mode query are process-wide hooks held in function statics: once set, they are asked
 * first. The kernel's sources serve when no hook is set, and for the screen size also when the
 * hook has no usable answer.
 */
#include "host/base/environment.hpp"

#include <sys/random.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "host/base/log_sink.hpp"

namespace cragholm::host {

namespace {

std::optional<std::string> firstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    // Trailing spaces and carriage returns are cut, and a line with nothing left counts as no
    // answer.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    if (line.empty()) return std::nullopt;
    return line;
}

using GuidBytes = std::array<unsigned char, 16>;

// The source set for tests; none: the kernel's generator.
SystemEnvironment::RandomSource& randomSource() {
    static SystemEnvironment::RandomSource source;
    return source;
}

// The kernel's generator, the one libcrypto's own generator seeds from:
// asking it directly spares loading and starting libcrypto's machinery for
// sixteen bytes.
bool systemRandomBytes(unsigned char* out, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        // The kernel may deliver fewer bytes than asked: after 10 of 16, the next call asks for 6
        // at offset 10. An interrupted call is simply repeated.
        const ssize_t r = ::getrandom(out + got, n - got, 0);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        got += static_cast<std::size_t>(r);
    }
    return true;
}

// The bytes of a new id from the system's cryptographic generator (the
// kernel's). Should that fail, from the standard library's random device,
// and should that fail too, from the clock, the process and a counter
// (distinct, not secret); each fallback is logged.
GuidBytes guidBytes() {
    GuidBytes bytes{};
    const auto& source = randomSource();
    // A source that is set but fails leads on to the random device below, not to the kernel's
    // generator.
    if (source ? source(bytes.data(), bytes.size()) : systemRandomBytes(bytes.data(), bytes.size()))
        return bytes;
    // The random device reports failure by throwing. Bytes already filled in by then are all
    // overwritten by the clock branch.
    try {
        std::random_device device;
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            const std::uint32_t word = device();
            for (std::size_t k = 0; k < 4; ++k)
                bytes[i + k] = static_cast<unsigned char>(word >> (8 * k));
        }
        logSink().write(
            "Environment> No random bytes from the kernel; the new id comes from "
            "the system's random device\n");
        return bytes;
    } catch (const std::exception&) {
    }
    // Gives ids made within the same clock tick different seeds; atomic, so that concurrent
    // callers draw different numbers.
    static std::atomic<std::uint64_t> counter{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    std::seed_seq seed{static_cast<std::uint64_t>(now), static_cast<std::uint64_t>(::getpid()),
                       counter.fetch_add(1)};
    std::mt19937_64 mix(seed);
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        const std::uint64_t word = mix();
        for (std::size_t k = 0; k < 8; ++k)
            bytes[i + k] = static_cast<unsigned char>(word >> (8 * k));
    }
    logSink().write("Environment> No random source for the new id; it is made from the clock\n");
    return bytes;
}

}  // namespace

std::optional<std::string> SystemEnvironment::variable(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    // An unset variable gives nothing, but one set to an empty text gives an empty string, so
    // callers that need content test for both.
    if (!v) return std::nullopt;
    return std::string(v);
}

std::string SystemEnvironment::documentsDir() {
    // The first variable with content wins. CRAGHOLM_HOME is used as it stands, while
    // XDG_DATA_HOME=/data gives /data/cragholm. With none of them the folder is relative to the
    // working directory.
    if (auto home = variable("CRAGHOLM_HOME"); home && !home->empty()) return *home;
    if (auto xdg = variable("XDG_DATA_HOME"); xdg && !xdg->empty()) return *xdg + "/cragholm";
    if (auto home = variable("HOME"); home && !home->empty())
        return *home + "/.local/share/cragholm";
    return ".cragholm";
}

std::optional<std::string> SystemEnvironment::deviceModel() {
    return firstLine("/sys/devices/virtual/dmi/id/product_name");
}

std::optional<std::string> SystemEnvironment::osBrand() {
    return std::string("Linux");
}

std::optional<std::string> SystemEnvironment::osVersion() {
    utsname u{};
    if (uname(&u) != 0) return std::nullopt;
    // This is the kernel's release, not the version of the distribution.
    return std::string(u.release);
}

namespace {

SystemEnvironment::DesktopModeQuery& desktopModeQuery() {
    static SystemEnvironment::DesktopModeQuery query;
    return query;
}

}  // namespace

void SystemEnvironment::setRandomSource(RandomSource source) {
    randomSource() = std::move(source);
}

void SystemEnvironment::setDesktopModeQuery(DesktopModeQuery query) {
    desktopModeQuery() = std::move(query);
}

std::optional<PixelSize> SystemEnvironment::screenSize() {
    if (const auto& query = desktopModeQuery()) {
        // A mode without a positive width and height is passed over in favour of the kernel's
        // list.
        if (auto mode = query(); mode && mode->width > 0 && mode->height > 0) return mode;
    }
    // The kernel lists each connected output's modes, the preferred first
    // ("1920x1080"). Outputs are looked at in name order.
    std::error_code ec;
    std::vector<std::filesystem::path> outputs;
    // With the error code given, a directory that cannot be opened yields an empty loop instead of
    // an exception.
    for (const auto& e : std::filesystem::directory_iterator("/sys/class/drm", ec)) {
        outputs.push_back(e.path());
    }
    // Directory order is unspecified; sorting makes the choice among several connected outputs
    // repeatable.
    std::sort(outputs.begin(), outputs.end());
    for (const auto& out : outputs) {
        // Entries without a readable status file give nothing here and are skipped as well.
        if (firstLine((out / "status").string()) != std::optional<std::string>("connected")) {
            continue;
        }
        auto mode = firstLine((out / "modes").string());
        if (!mode) continue;
        int w = 0, h = 0;
        // Text after the height is ignored, so "1920x1080i" also reads as 1920 by 1080. An output
        // whose mode does not parse leaves the search to the next.
        if (std::sscanf(mode->c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
            return PixelSize{w, h};
        }
    }
    return std::nullopt;
}

std::string SystemEnvironment::newGuid() {
    // A random (version 4) UUID: 122 random bits.
    const auto bytes = guidBytes();
    std::string out;
    for (int i = 0; i < 32; ++i) {
        const unsigned char byte = bytes[static_cast<std::size_t>(i / 2)];
        // Two digits per byte, high half first: 0xa7 gives "a", then "7".
        int v = i % 2 == 0 ? byte >> 4 : byte & 15;
        if (i == 12) v = 4;
        // Keeps two random bits and sets the variant, so this digit is 8, 9, a or b: 13 has low
        // bits 1 and becomes 9.
        if (i == 16) v = 8 + (v & 3);
        // Dashes before these digits group the id as 8-4-4-4-12, 36 characters in all.
        if (i == 8 || i == 12 || i == 16 || i == 20) out += '-';
        out += "0123456789abcdef"[v];
    }
    return out;
}

template <>
Environment& defaultPort<Environment>() {
    static SystemEnvironment env;
    return env;
}

}  // namespace cragholm::host
