#pragma once

#include <stdexcept>
#include <string>

namespace zelkor {

// The run-time errors a step can end with. The numbers and texts are the ones users of the program
// know from its messages.
enum class RunTimeCode {
    InvalidCall = 5,          // square root or logarithm outside its domain
    Overflow = 6,             // a result too large for its type
    SubscriptOutOfRange = 9,  // an index beyond an array's bounds
    DivisionByZero = 11,
    TypeMismatch = 13,  // a text that is not a number where a number is needed
    FileNotFound = 53,
    InputPastEnd = 62,  // a file ended before all items were read
};

class RunTimeError : public std::runtime_error {
public:
    explicit RunTimeError(RunTimeCode code, const std::string& detail = {});
    RunTimeCode code() const { return m_code; }

private:
    RunTimeCode m_code;
};

std::string runTimeText(RunTimeCode code);

}  // namespace zelkor
