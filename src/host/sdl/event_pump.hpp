#pragma once
// The input phase of the frame loop: takes every waiting SDL event, hands
// input to the input devices and ends the loop when the window is closed.
#include "host/sdl/input_devices.hpp"

namespace cragholm::host {

class SdlEventPump {
  public:
    explicit SdlEventPump(SdlInputDevices& devices) : devices_(devices) {}
    // Drains SDL's queue. A closed window or a quit request asks the frame
    // loop to stop after this frame.
    void pump();

  private:
    SdlInputDevices& devices_;
};

}  // namespace cragholm::host
