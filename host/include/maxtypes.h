// Stand-in for the host SDK's basic types: strings, ids, time, geometry values.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#ifdef ZV_HOST_BUILD
// Exports the declarations when ZV_HOST_BUILD is defined and imports them otherwise, so one header
// serves both sides of the DLL boundary.
#define HOSTAPI __declspec(dllexport)
#else
#define HOSTAPI __declspec(dllimport)
#endif

typedef wchar_t MCHAR;
// Counted in ticks: with TIME_TICKSPERSEC at 4800, one frame at 30 frames per second is 4800 / 30
// = 160 ticks.
typedef int TimeValue;
typedef unsigned long SClass_ID;
typedef unsigned long long AnimHandle;
// A short, so ids range from -32768 to 32767.
typedef short ParamID;

// Token pasting makes a wide literal: _M("abc") becomes L"abc".
#define _M(x) L##x

// The most negative int, -2147483648. It is both bounds of an empty interval and the start of
// FOREVER.
const TimeValue TIME_NegInfinity = static_cast<TimeValue>(0x80000000u);
// The largest int, 2147483647.
const TimeValue TIME_PosInfinity = 0x7fffffff;
// Ticks in one second; a frame is TIME_TICKSPERSEC / frame rate ticks.
#define TIME_TICKSPERSEC 4800

// Host string: never null in this stand-in; an empty text stands for null.
class WStr {
public:
    WStr() = default;
    // A null text is stored as an empty string, so data() never returns null. isNull() also cannot
    // tell a null from "".
    WStr(const MCHAR* text) : text_(text ? text : L"") {}
    WStr(std::wstring text) : text_(std::move(text)) {}
    const MCHAR* data() const { return text_.c_str(); }
    int Length() const { return static_cast<int>(text_.size()); }
    bool isNull() const { return text_.empty(); }
    bool operator==(const WStr& other) const { return text_ == other.text_; }

private:
    std::wstring text_;
};
typedef WStr MSTR;
typedef WStr TSTR;

class Class_ID {
public:
    Class_ID() = default;
    Class_ID(unsigned long a, unsigned long b) : a_(a), b_(b) {}
    unsigned long PartA() const { return a_; }
    unsigned long PartB() const { return b_; }
    bool operator==(const Class_ID& o) const { return a_ == o.a_ && b_ == o.b_; }
    bool operator!=(const Class_ID& o) const { return !(*this == o); }

private:
    // A default-built id has both parts all ones and compares equal only to another such id.
    unsigned long a_ = 0xffffffff, b_ = 0xffffffff;
};

class Interval {
public:
    // Both bounds start at TIME_NegInfinity, so a default interval equals NEVER and what SetEmpty
    // gives. operator== compares the two bounds as stored.
    Interval() = default;  // empty
    Interval(TimeValue start, TimeValue end) : start_(start), end_(end) {}
    TimeValue Start() const { return start_; }
    TimeValue End() const { return end_; }
    void Set(TimeValue start, TimeValue end)
    {
        start_ = start;
        end_ = end;
    }
    // Gives the same bounds as FOREVER.
    void SetInfinite() { Set(TIME_NegInfinity, TIME_PosInfinity); }
    void SetEmpty() { Set(TIME_NegInfinity, TIME_NegInfinity); }
    bool operator==(const Interval& o) const { return start_ == o.start_ && end_ == o.end_; }

private:
    TimeValue start_ = TIME_NegInfinity, end_ = TIME_NegInfinity;
};
#define FOREVER Interval(TIME_NegInfinity, TIME_PosInfinity)
#define NEVER Interval(TIME_NegInfinity, TIME_NegInfinity)

class Point3 {
public:
    float x = 0, y = 0, z = 0;
    Point3() = default;
    Point3(float X, float Y, float Z) : x(X), y(Y), z(Z) {}
};
// The vector scaled to length 1; a zero vector stays zero.
HOSTAPI Point3 Normalize(const Point3& p);

class Color {
public:
    float r = 0, g = 0, b = 0;
    Color() = default;
    Color(float R, float G, float B) : r(R), g(G), b(B) {}
};

class AColor {
public:
    // The default constructor leaves alpha at 0. The colour constructor gives alpha 1 unless told
    // otherwise, so AColor() and AColor(0, 0, 0) differ.
    float r = 0, g = 0, b = 0, a = 0;
    AColor() = default;
    AColor(float R, float G, float B, float A = 1.0f) : r(R), g(G), b(B), a(A) {}
};

class Quat {
public:
    // w starts at 1, so a default quaternion is the identity rotation.
    float x = 0, y = 0, z = 0, w = 1;
    Quat() = default;
    Quat(float X, float Y, float Z, float W) : x(X), y(Y), z(Z), w(W) {}
};

// Super class ids.
const SClass_ID BASENODE_CLASS_ID = 0x0001;
const SClass_ID GEN_DERIVOB_CLASS_ID = 0x0002;
const SClass_ID GEOMOBJECT_CLASS_ID = 0x0010;
const SClass_ID CAMERA_CLASS_ID = 0x0020;
const SClass_ID LIGHT_CLASS_ID = 0x0030;
const SClass_ID SHAPE_CLASS_ID = 0x0040;
const SClass_ID PARAMETER_BLOCK2_CLASS_ID = 0x0082;
const SClass_ID MATERIAL_CLASS_ID = 0x0C00;
const SClass_ID TEXMAP_CLASS_ID = 0x0C10;
const SClass_ID TEXOUTPUT_CLASS_ID = 0x0C40;
const SClass_ID UTILITY_CLASS_ID = 0x1020;

const unsigned long BMTEX_CLASS_ID = 0x240;
const unsigned long MULTI_CLASS_ID = 0x200;
// The triangle-mesh object, the target of every mesh conversion.
const unsigned long TRIOBJ_CLASS_ID = 0x0009;
// The host's standard lights (second part of their class id 0).
const unsigned long OMNI_LIGHT_CLASS_ID = 0x1011;
const unsigned long SPOT_LIGHT_CLASS_ID = 0x1012;
const unsigned long DIR_LIGHT_CLASS_ID = 0x1013;
const unsigned long FSPOT_LIGHT_CLASS_ID = 0x1014;
const unsigned long TDIR_LIGHT_CLASS_ID = 0x1015;
