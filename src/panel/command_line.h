// Command lines for child processes, quoted by the rules Windows programs use
// to split their command line into arguments.
#pragma once

#include <string>

namespace zv {

// The argument in double quotes, with backslashes and quotes escaped so that
// the child reads it back unchanged (also one ending in a backslash, such as
// a drive's root "D:\").
std::wstring QuoteArgument(const std::wstring& argument);

// The system's tar.exe (in the Windows system folder), in double quotes.
std::wstring TarProgram();

// tar -tf ARCHIVE: lists the archive's entries.
std::wstring TarListCommand(const std::wstring& archive);

// tar -xf ARCHIVE -C FOLDER: unpacks the archive into the folder.
std::wstring TarExtractCommand(const std::wstring& archive, const std::wstring& folder);

}  // namespace zv
