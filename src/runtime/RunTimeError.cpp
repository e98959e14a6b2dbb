/*
 * Maps each RunTimeCode to the message text users know and builds RunTimeError from it, so what()
 * holds that text, followed by ": " and the detail when one is given.
 */
#include "runtime/RunTimeError.h"

namespace zelkor {

std::string runTimeText(RunTimeCode code) {
    switch (code) {
        case RunTimeCode::InvalidCall:
            return "Invalid procedure call or argument";
        case RunTimeCode::Overflow:
            return "Overflow";
        case RunTimeCode::SubscriptOutOfRange:
            return "Subscript out of range";
        case RunTimeCode::DivisionByZero:
            return "Division by zero";
        case RunTimeCode::TypeMismatch:
            return "Type mismatch";
        case RunTimeCode::FileNotFound:
            return "File not found";
        case RunTimeCode::InputPastEnd:
            return "Input past end of file";
    }
    // Reached only by a value outside the listed codes.
    return "Application-defined or object-defined error";
}

// Overflow with detail "x" reads "Overflow: x".
RunTimeError::RunTimeError(RunTimeCode code, const std::string& detail)
    : std::runtime_error(detail.empty() ? runTimeText(code) : runTimeText(code) + ": " + detail),
      m_code(code) {}

}  // namespace zelkor
