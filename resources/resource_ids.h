#pragma once
// Identifiers of the program's resources. Shared by the .rc files and the code.

// Icon group 1 (icons 30001 16x16 and 30002 32x32): the black cross.
#define IDI_CROSS 1
// A fully transparent icon, for windows whose icon is never seen.
#define IDI_BLANK 2

// Pictures (baseline JPEG), resource type RCDATA.
#define IDP_HINTERGRUND 201
#define IDP_BUTTON_KLICK 202
#define IDP_HINTERGRUND2 203
#define IDP_TO_HEAD 204
#define IDP_TO_HELL 205
#define IDP_SPLASH 210
#define IDP_NOTICE 220

// The extractor: type "CUSTOM", id 106.
#define IDR_EXTRACTOR 106

// Package objects of the main window, type "PACKAGE".
#define IDR_PACKAGE_OLE1 301
#define IDR_PACKAGE_OLE2 302
#define IDR_PACKAGE_OLE3 303

#ifndef RC_INVOKED
// The resource types of the extractor and of the package objects.
inline constexpr wchar_t kExtractorType[] = L"CUSTOM";
inline constexpr wchar_t kPackageType[] = L"PACKAGE";
#endif
