#pragma once

namespace corvane {

// Shows the hourglass for its lifetime and restores the previous cursor on every path.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace corvane
