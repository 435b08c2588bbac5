// A worker's result when memory runs out on either side of the post. The
// worker makes its record before any of its work, so that the panel always
// hears that it ended; a throw leaves the record failed with the error's own
// words or, where even those cannot be had, no record at all: the handlers
// read a null record as "out of memory". The handlers' last words need no
// memory, and their boxes are shown where they can be.
#pragma once

#include <windows.h>

#include <exception>
#include <memory>
#include <new>
#include <string>

namespace zv {

// Writes the words (UTF-8) into a record's error; false when memory ran out.
bool ErrorWordsInto(std::wstring& error, const char* words) noexcept;

// Runs work(record) on a new record and hands the record back, failed when
// the work threw; null when there was no memory for the record or its error.
template <class Msg, class Work> std::unique_ptr<Msg> RunForResult(Work work) noexcept
{
    std::unique_ptr<Msg> record(new (std::nothrow) Msg);
    if (!record)
        return record;
    try {
        work(*record);
        return record;
    } catch (const std::bad_alloc&) {
        record.reset();  // what it held is better given back to the handler
        return record;
    } catch (const std::exception& error) {
        *record = Msg();  // no half of a result
        if (!ErrorWordsInto(record->error, error.what()))
            record.reset();
    } catch (...) {
        *record = Msg();
        if (!ErrorWordsInto(record->error, "unexpected error"))
            record.reset();
    }
    return record;
}

// A message box of text followed by more (caption: the panel's), unless
// memory is short to make it; never throws.
void ShowBoxIfPossible(HWND owner, const wchar_t* text, const wchar_t* more, UINT flags) noexcept;

}  // namespace zv
