// What a reader of the art sources says when it refuses one: the message of
// the std::invalid_argument it throws.
#pragma once

#include <stdexcept>
#include <string>

// The message `read` throws, or "(accepted)" when it throws none.
template <typename Read>
std::string refusalOf(Read read)
{
    try {
        read();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "(accepted)";
}
