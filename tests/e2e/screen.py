"""The X screen read from inside the test: a region of the root window through
Xlib's XGetImage, a few milliseconds a grab where a screenshot program takes a
tenth of a second to start. Fast enough to see a picture that shows for 0.1 s.
"""
import ctypes
import ctypes.util

from harness import check
from images import Image

_ZPIXMAP = 2
_ALL_PLANES = ctypes.c_ulong(-1).value


class _XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage; the rest is never read here.
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
        ("data", ctypes.POINTER(ctypes.c_char)), ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
        ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
    ]


_xlib = None


def _library():
    global _xlib
    if _xlib is None:
        lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        lib.XInitThreads.restype = ctypes.c_int
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        lib.XDefaultRootWindow.restype = ctypes.c_ulong
        lib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        lib.XGetImage.restype = ctypes.POINTER(_XImage)
        lib.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        # Each grabber has a connection of its own, and grabbers run in threads.
        lib.XInitThreads()
        _xlib = lib
    return _xlib


class Grabber:
    """One connection to an X display; grab() reads a region of its screen."""

    def __init__(self, display, size):
        self.lib = _library()
        self.size = size
        self.dpy = self.lib.XOpenDisplay(display.encode())
        check(self.dpy, "cannot open the X display %s" % display)
        self.root = self.lib.XDefaultRootWindow(self.dpy)

    def grab_raw(self, region=None):
        """(x, y, w, h, 32-bit pixels) of a region, clipped to the screen: a
        region reaching past the screen is an X error, which ends the process."""
        x, y, w, h = region or (0, 0) + self.size
        x0, y0 = max(x, 0), max(y, 0)
        x1, y1 = min(x + w, self.size[0]), min(y + h, self.size[1])
        check(x1 > x0 and y1 > y0, "region %s is off the screen" % (region,))
        w, h = x1 - x0, y1 - y0
        image = self.lib.XGetImage(self.dpy, self.root, x0, y0, w, h, _ALL_PLANES, _ZPIXMAP)
        check(bool(image), "XGetImage failed")
        try:
            im = image.contents
            check(im.bits_per_pixel == 32 and im.byte_order == 0 and im.red_mask == 0xFF0000 and
                  im.blue_mask == 0xFF, "the screen is not 24-bit colour in 32-bit pixels")
            data = ctypes.string_at(im.data, im.bytes_per_line * h)
            if im.bytes_per_line != 4 * w:
                data = b"".join(data[r * im.bytes_per_line:r * im.bytes_per_line + 4 * w] for r in range(h))
        finally:
            self.lib.XDestroyImage(image)
        return x0, y0, w, h, data

    @staticmethod
    def to_image(x, y, w, h, data):
        """The Image of a raw grab; its origin is where the region lies on the screen."""
        rgb = bytearray(3 * w * h)
        # Pixels are blue, green, red, unused (least significant byte first).
        rgb[0::3] = data[2::4]
        rgb[1::3] = data[1::4]
        rgb[2::3] = data[0::4]
        return Image(w, h, bytes(rgb), origin=(x, y))

    def grab(self, region=None):
        return self.to_image(*self.grab_raw(region))

    def close(self):
        if self.dpy:
            self.lib.XCloseDisplay(self.dpy)
            self.dpy = None
