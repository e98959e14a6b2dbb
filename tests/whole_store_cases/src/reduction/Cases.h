// Cases for the whole-store check (tests/check_whole_store.cmake); never compiled.
#pragma once

namespace zelkor::reduction {

// Takes the store: reads the settings, the slices, the results and the drift figures.
void withReason(Store& s);

// A reason anywhere in the comment block right above counts.
// Takes the store: writes every area a fresh reduction clears.
// Called once per file.
void withReasonInBlock(const Store& s);

// Takes the store: the lambda in its body is no declaration of its own.
inline double withBody(const Store& s) {
    const auto inner = [](Store& t) { return t.x; };
    return inner(s);
}

void unmarked(int firstAnalyte, int lastAnalyte, long firstSlice, long lastSlice, double threshold,
              const Store& s);

// Takes the store:
void emptyReason(Store& s);

// Takes the store: a reason kept apart by a blank line is no reason.

void separatedByBlank(Store& s);

void movedIn(Store&& s);

struct Controls {
    std::function<void(Store&)> callback;
};

}  // namespace zelkor::reduction
