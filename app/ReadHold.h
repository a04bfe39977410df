#pragma once

#include <functional>

// A seam for tests. A network check's worker passes here as it begins to read what the server sent: where a read
// that takes its time keeps the worker busy, out of reach of any stop. A test sets a hold to stand for such a read
// and so sees that nothing waits for it; the program sets none unless its test control is asked to. Unset, a pass
// costs one atomic load.
namespace ReadHold {

enum class Place { UpdateReply, PatchRules };

// The hold every later pass runs on the worker's thread; an empty one ends the holding for later passes.
void Set(std::function<void(Place)> hold);
void Pass(Place place);

} // namespace ReadHold
