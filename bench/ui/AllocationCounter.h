#pragma once

/// Heap allocations made through operator new since the program started (the bench counts them
/// around steady-state frames).
long long allocationCount();
