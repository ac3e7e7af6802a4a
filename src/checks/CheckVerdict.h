#pragma once

namespace solvanta::checks {

// The three answers every identifier check gives.
enum class Verdict {
    WrongLength, // the text does not have the length of the identifier; nothing else was tested
    Valid,
    Invalid,
};

} // namespace solvanta::checks
