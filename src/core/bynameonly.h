#pragma once

/// An empty first member that takes no value: a struct that opens with it is written by member name only,
/// `{.caption = "DOCUMENT DT", ..., .field = "DOC_DATE"}`. A row written by position would fill this member
/// first and does not compile, so two values of one type swapped (a caption and a field, two charges) cannot
/// pass unseen. With `[[no_unique_address]]` it takes no room.
struct ByNameOnly
{
    ByNameOnly() = default;
    template <typename T> ByNameOnly(T &&) = delete;
};
