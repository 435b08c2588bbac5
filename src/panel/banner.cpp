/*
 * Decodes a picture resource with GDI+ into a GDI bitmap and shows it in a picture control. The
 * resource bytes are copied into a memory stream, decoded, then converted to an HBITMAP. One
 * bitmap at a time is kept in file-level state, so each new picture replaces and deletes the last
 * one, and DeleteBannerBitmap releases the final one.
 */
#include "panel/banner.h"

#include "resources/resource_ids.h"

#include <objidl.h>
#include <gdiplus.h>

namespace zv {

namespace {
HBITMAP bannerBitmap = nullptr;
}  // namespace

int BannerResourceForDpi(UINT dpi)
{
    if (dpi == 0)
        dpi = 96;
    // For example, 144 DPI (150% scaling) gets the large picture, while 120 DPI gets the small
    // one.
    return dpi > 143 ? IDR_BANNER_LARGE : IDR_BANNER_SMALL;
}

bool LoadBannerImage(HWND control, int resourceId, HINSTANCE instance)
{
    if (!control || !instance)
        return false;
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(resourceId), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = found ? SizeofResource(instance, found) : 0;
    if (!bytes || size == 0)
        return false;

    IStream* stream = nullptr;
    // The stream allocates and frees its own memory, so the resource bytes are copied into it
    // before decoding.
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)))
        return false;
    ULONG written = 0;
    const LARGE_INTEGER start = {};
    Gdiplus::Bitmap* picture = nullptr;
    // The write leaves the position at the end, so the stream is rewound or the decoder would read
    // nothing.
    if (SUCCEEDED(stream->Write(bytes, size, &written)) && written == size &&
        SUCCEEDED(stream->Seek(start, STREAM_SEEK_SET, nullptr)))
        picture = Gdiplus::Bitmap::FromStream(stream);
    stream->Release();
    if (!picture)
        return false;

    bool shown = false;
    HBITMAP converted = nullptr;
    if (picture->GetLastStatus() == Gdiplus::Ok &&
        picture->GetHBITMAP(Gdiplus::Color(0xFF, 0xFF, 0xFF, 0xFF), &converted) == Gdiplus::Ok && converted) {
        // The old bitmap is deleted only after the new one converted, so a failed load leaves the
        // current banner in place.
        DeleteBannerBitmap();
        bannerBitmap = converted;
        SendMessageW(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(converted));
        shown = true;
    }
    delete picture;
    return shown;
}

void DeleteBannerBitmap()
{
    if (bannerBitmap) {
        DeleteObject(bannerBitmap);
        bannerBitmap = nullptr;
    }
}

}  // namespace zv
