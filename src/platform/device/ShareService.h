#pragma once

#include <string_view>

namespace zr {

/// Offers a plain text to the user's other apps (the desktop copies it to the clipboard).
class ShareService {
 public:
  virtual ~ShareService() = default;
  virtual void shareText(std::string_view text) = 0;
};

/// True for the http and https addresses a browser service opens; other schemes would run
/// files or handlers of the system.
inline bool isWebAddress(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

/// Opens an address in the system browser.
class BrowserService {
 public:
  virtual ~BrowserService() = default;
  virtual void openUrl(std::string_view url) = 0;
};

}  // namespace zr
