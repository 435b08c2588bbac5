// How a job's status and creation time appear in the jobs list.
#pragma once

#include <string>

namespace zv {

// The display text of a service status word ("?" for none; unknown words as sent).
std::wstring StatusText(const std::wstring& status);

// True for the statuses that are still moving: "processing", "received", "uploading".
bool IsJobInProgress(const std::wstring& status);

// An ISO time cut to minutes with the "T" shown as a blank; 15 characters or
// fewer stay as they are.
std::wstring FormatCreatedAt(const std::wstring& text);

}  // namespace zv
