#pragma once

namespace zr {

/// Starts text entry for a focused input field: typed text then arrives as text events. In the
/// browser it also opens the on-screen keyboard of a phone.
void startTextEntry();
/// Ends text entry (and closes the on-screen keyboard).
void stopTextEntry();

}  // namespace zr
