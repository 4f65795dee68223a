#include "host/base/environment.hpp"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

namespace cragholm::host {

namespace {

std::optional<std::string> firstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    if (line.empty()) return std::nullopt;
    return line;
}

}  // namespace

std::optional<std::string> SystemEnvironment::variable(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    if (!v) return std::nullopt;
    return std::string(v);
}

std::string SystemEnvironment::documentsDir() {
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
    return std::string(u.release);
}

std::optional<PixelSize> SystemEnvironment::screenSize() {
    // The kernel lists each connected output's modes, the preferred first
    // ("1920x1080"). Outputs are looked at in name order.
    std::error_code ec;
    std::vector<std::filesystem::path> outputs;
    for (const auto& e : std::filesystem::directory_iterator("/sys/class/drm", ec)) {
        outputs.push_back(e.path());
    }
    std::sort(outputs.begin(), outputs.end());
    for (const auto& out : outputs) {
        if (firstLine((out / "status").string()) != std::optional<std::string>("connected")) {
            continue;
        }
        auto mode = firstLine((out / "modes").string());
        if (!mode) continue;
        int w = 0, h = 0;
        if (std::sscanf(mode->c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
            return PixelSize{w, h};
        }
    }
    return std::nullopt;
}

std::string SystemEnvironment::newGuid() {
    // A random (version 4) UUID.
    static std::mt19937_64 gen{std::random_device{}()};
    std::uniform_int_distribution<int> nibble(0, 15);
    std::string out;
    for (int i = 0; i < 32; ++i) {
        int v = nibble(gen);
        if (i == 12) v = 4;
        if (i == 16) v = 8 + (v & 3);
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
