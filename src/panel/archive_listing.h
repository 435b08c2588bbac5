// Reading the scene's place out of tar's listing of a job archive.
#pragma once

#include <string>

namespace zv {

// The first entry of the listing (UTF-8, one entry per line) that names a
// .max file (in any letter case, longer than the bare ".max"), relative to
// the destination, with backslashes; empty when there is none. Each part of
// the entry is taken as Windows names the file or folder tar creates for it
// (trailing dots and blanks dropped: "dot.max." is "dot.max"). An entry that
// would lead out of the destination (a "..", a drive, a leading separator),
// names a Windows device in any part or holds a control character is passed
// over: the archive is outside input.
std::wstring FindSceneInListing(const std::string& listing);

}  // namespace zv
