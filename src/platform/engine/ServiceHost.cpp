/*
 * Wires the services together in member declaration order, not the order of the initialiser list.
 * The device factory therefore runs when the log, clock, input and screens exist, but before
 * assets, music and the services view do.
 */
#include "platform/engine/ServiceHost.h"

#include "platform/scene/Scene.h"

namespace zr {

ServiceHost::ServiceHost(const DeviceFactory& makeDevices, std::filesystem::path contentRoot, std::uint64_t seed)
    : random(seed),
      devices(makeDevices(*this)),
      assets(log, *devices.audio, std::move(contentRoot)),
      music(*devices.audio),
      services{log,
               random,
               time,
               input,
               display,
               *devices.audio,
               music,
               *devices.preferences,
               *devices.http,
               *devices.reachability,
               *devices.remoteSettings,
               *devices.ads,
               *devices.share,
               *devices.browser,
               screens,
               assets} {
  // Screens keep a pointer to this view and dereference it when building a scene.
  screens.attach(services);
}

ServiceHost::~ServiceHost() {
  // Scenes go before the services their components use.
  screens.unloadAll();
}

}  // namespace zr
