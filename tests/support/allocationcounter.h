#pragma once

namespace kormeth::testing {

// How many times the global operator new has run in this process. Linking
// this in replaces operator new for the whole executable.
long allocationCount();

} // namespace kormeth::testing
