#pragma once
// The program's pictures: JPEG bytes among the RCDATA resources, decoded once
// into device-independent bitmaps. The first decode starts COM for the thread.
#include <windows.h>
#include <wincodec.h>

#include <map>
#include <memory>

#include "win32/com_ptr.h"
#include "win32/owned_handle.h"

namespace tk::win32 {

struct DecodedPicture {
    w32::BitmapHandle bitmap;  // 32 bits a pixel, top-down
    int width = 0;
    int height = 0;
};

class PictureCache {
public:
    explicit PictureCache(HMODULE module) : module_(module) {}
    // nullptr when the resource is missing or is no picture; asked once.
    const DecodedPicture* get(int imageId);

private:
    std::unique_ptr<DecodedPicture> decode(int imageId);
    HMODULE module_;
    w32::ComPtr<IWICImagingFactory> factory_;
    std::map<int, std::unique_ptr<DecodedPicture>> pictures_;
};

}  // namespace tk::win32
