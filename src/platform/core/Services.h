#pragma once

namespace zr {

class Log;
class Random;
struct Time;
class Input;
class Display;
class AudioDevice;
class MusicPlayer;
class PreferenceStore;
class HttpClient;
class Reachability;
class RemoteSettings;
class AdService;
class ShareService;
class BrowserService;
class ScreenManager;
class AssetCache;

/// The engine and device services a screen's components may use. Owned by the application
/// (or a test harness) and passed to every scene by reference; real and fake implementations
/// are interchangeable.
struct Services {
  Log& log;
  Random& random;
  const Time& time;
  Input& input;
  Display& display;
  AudioDevice& audio;
  MusicPlayer& music;
  PreferenceStore& preferences;
  HttpClient& http;
  Reachability& reachability;
  RemoteSettings& remoteSettings;
  AdService& ads;
  ShareService& share;
  BrowserService& browser;
  ScreenManager& screens;
  AssetCache& assets;
};

}  // namespace zr
