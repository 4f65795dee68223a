#pragma once
#include <functional>
#include <optional>
#include <string>

#include "host/base/port.hpp"

namespace cragholm::host {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// How the device reaches the network, as far as the platform tells.
enum class Connection { none, wifi, wwan };

// What an Android phone tells about its hardware.
struct DeviceDetails {
    std::string cpuAbi;
    std::string brand;
    std::string device;
    std::string manufacturer;
    std::string model;
    std::string product;
};

// What the machine tells about itself. Each question answers nothing when
// the platform does not know.
class Environment {
  public:
    virtual ~Environment() = default;
    // The game's documents folder: $CRAGHOLM_HOME when set, else
    // $XDG_DATA_HOME/cragholm, else ~/.local/share/cragholm. Not created here.
    virtual std::string documentsDir() = 0;
    virtual std::optional<std::string> variable(const std::string& name) = 0;

    // True only inside a phone app (Android or iOS).
    virtual bool isPhoneApp() { return false; }
    virtual std::optional<std::string> deviceModel() { return std::nullopt; }
    // "Windows", "OSX", "Linux", "Android", "iOS".
    virtual std::optional<std::string> osBrand() { return std::nullopt; }
    virtual std::optional<std::string> osVersion() { return std::nullopt; }
    virtual std::optional<std::string> appId() { return std::nullopt; }
    virtual std::optional<std::string> appDisplayName() { return std::nullopt; }
    virtual std::optional<std::string> appVersion() { return std::nullopt; }
    // The screen in pixels, and its resolution when the size is not known.
    virtual std::optional<PixelSize> screenSize() { return std::nullopt; }
    virtual std::optional<PixelSize> screenResolution() { return std::nullopt; }
    // A stable id of this device, and the open (advertising) one.
    virtual std::optional<std::string> deviceId() { return std::nullopt; }
    virtual std::optional<std::string> openDeviceId() { return std::nullopt; }
    // A new globally unique id as text.
    virtual std::string newGuid() = 0;
    // The kind of network connection (none when the platform cannot tell).
    virtual Connection connectionType() { return Connection::none; }
    // The phone's hardware description (Android only).
    virtual std::optional<DeviceDetails> deviceDetails() { return std::nullopt; }
    // Opens an outside link in the phone's browser; the desktop has no such
    // service and does nothing.
    virtual void openLink(const std::string& /*url*/) {}
};

// A Linux desktop. It reports its OS brand "Linux", the kernel release, the
// machine's product name and the screen's size; it gives no app id, app
// version or device id (the game makes its own id).
class SystemEnvironment final : public Environment {
  public:
    // The desktop's current mode as the display system tells it (none when
    // it cannot). The screen's size is taken from it when one is given; the
    // kernel's display files (the first connected output's preferred mode)
    // are only asked when it answers nothing.
    using DesktopModeQuery = std::function<std::optional<PixelSize>()>;
    static void setDesktopModeQuery(DesktopModeQuery query);
    // Where the random bytes of new ids come from: it fills `n` bytes and
    // says whether it could. Null (the default) is the system's generator.
    using RandomSource = std::function<bool(unsigned char* out, std::size_t n)>;
    static void setRandomSource(RandomSource source);

    std::string documentsDir() override;
    std::optional<std::string> variable(const std::string& name) override;
    std::optional<std::string> deviceModel() override;
    std::optional<std::string> osBrand() override;
    std::optional<std::string> osVersion() override;
    std::optional<PixelSize> screenSize() override;
    std::string newGuid() override;
};

inline Environment& environment() {
    return port<Environment>();
}

}  // namespace cragholm::host
