#pragma once
// A file's new bytes made piece by piece as they are written, so that a large
// file is never held whole a second time: the source calls write with each
// piece in order and stops, returning false, as soon as write does; true when
// it has given them all. A source may be run more than once (a replace that
// must start again), each run giving all the bytes from the first.
#include <functional>
#include <string_view>

namespace platform {

using ByteSink = std::function<bool(std::string_view piece)>;
using ByteSource = std::function<bool(const ByteSink& write)>;

}  // namespace platform
