/*
 * Builds the service host on fakes and runs the engine on a test clock and queued events.
 * fakeDevices() supplies the fakes, and the constructor then binds typed references to them, so
 * tests can reach each fake's own controls.
 */
#include "support/TestServices.h"

#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRenderer.h"

namespace zr {

namespace {

// The audio device gets the host's own time, the same one the engine is given.
DeviceServices fakeDevices(ServiceHost& host) {
  DeviceServices d;
  d.audio = std::make_unique<SilentAudioDevice>(host.time);
  d.preferences = std::make_unique<MemoryPreferenceStore>();
  d.http = std::make_unique<FakeHttpClient>();
  d.reachability = std::make_unique<FakeReachability>();
  d.remoteSettings = std::make_unique<FakeRemoteSettings>();
  d.ads = std::make_unique<FakeAdService>();
  d.share = std::make_unique<FakeShareService>();
  d.browser = std::make_unique<FakeBrowserService>();
  return d;
}

template <class T, class I>
T& as(I& base) {
  // The cast is unchecked: T must be the type that fakeDevices() created for that service.
  return static_cast<T&>(base);
}

}  // namespace

TestServices::TestServices(double frameTime, std::uint64_t seed, std::filesystem::path contentRoot)
    : host(fakeDevices, std::move(contentRoot), seed),
      log(host.log),
      logs(host.log),
      time(host.time),
      screens(host.screens),
      services(host.services),
      clock(frameTime),
      engine(host.services, host.time, clock, events),
      audio(as<SilentAudioDevice>(services.audio)),
      preferences(as<MemoryPreferenceStore>(services.preferences)),
      http(as<FakeHttpClient>(services.http)),
      reachability(as<FakeReachability>(services.reachability)),
      remoteSettings(as<FakeRemoteSettings>(services.remoteSettings)),
      ads(as<FakeAdService>(services.ads)),
      share(as<FakeShareService>(services.share)),
      browser(as<FakeBrowserService>(services.browser)) {
  // loadScreen() only requests the change and endFrame() carries it out, so scene() has a screen
  // to return before the first frame.
  screens.setTable({[](Scene&) {}});
  screens.loadScreen(0);
  screens.endFrame();
}

// Loads whatever the current table holds at 0, which is empty unless a test has replaced it.
void TestServices::loadEmptyScreen() { screens.loadScreen(0); }

Texture TestServices::captureFrame() {
  SoftwareRenderer backend(host.display.width(), host.display.height());
  SceneRenderer renderer;
  renderer.render(scene(), backend);
  return backend.readFrame();
}

}  // namespace zr
