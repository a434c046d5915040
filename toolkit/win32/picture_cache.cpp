#include "toolkit/win32/picture_cache.h"

#include "win32/com_ready.h"

namespace tk::win32 {

const DecodedPicture* PictureCache::get(int imageId) {
    auto it = pictures_.find(imageId);
    // A null result is stored as well, so a failed number is not decoded again on every paint.
    if (it == pictures_.end()) it = pictures_.emplace(imageId, decode(imageId)).first;
    return it->second.get();
}

std::unique_ptr<DecodedPicture> PictureCache::decode(int imageId) {
    HRSRC res = FindResourceW(module_, MAKEINTRESOURCEW(imageId), RT_RCDATA);
    if (!res) return nullptr;
    HGLOBAL loaded = LoadResource(module_, res);
    const DWORD size = SizeofResource(module_, res);
    auto* bytes = static_cast<BYTE*>(LockResource(loaded));
    if (!bytes || size == 0) return nullptr;

    if (!factory_) {
        w32::ensureComReady();
        if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                    factory_.putVoid())))
            return nullptr;
    }

    // The stream reads the resource in place; resources stay mapped for the
    // life of the module.
    w32::ComPtr<IWICStream> stream;
    w32::ComPtr<IWICBitmapDecoder> decoder;
    w32::ComPtr<IWICBitmapFrameDecode> frame;
    w32::ComPtr<IWICFormatConverter> converter;
    UINT width = 0, height = 0;
    if (FAILED(factory_->CreateStream(stream.put())) || FAILED(stream->InitializeFromMemory(bytes, size)) ||
        FAILED(factory_->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                                 decoder.put())) ||
        FAILED(decoder->GetFrame(0, frame.put())) || FAILED(factory_->CreateFormatConverter(converter.put())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr,
                                     0.0, WICBitmapPaletteTypeCustom)) ||
        FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0)
        return nullptr;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    info.bmiHeader.biHeight = -static_cast<LONG>(height);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    auto picture = std::make_unique<DecodedPicture>();
    picture->bitmap.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!picture->bitmap || !bits) return nullptr;
    const UINT stride = width * 4;
    if (FAILED(converter->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits)))) return nullptr;
    picture->width = static_cast<int>(width);
    picture->height = static_cast<int>(height);
    return picture;
}

}  // namespace tk::win32
