// Stand-in for the host's parameter blocks: descriptors, definitions and typed reads.
#pragma once

#include "animtbl.h"
#include "plugapi.h"

// Forward declarations are enough because the GetValue overloads take these types only as pointers
// held by reference.
class INode;
class Mtl;
class Texmap;

// A table type is its base type plus TYPE_TAB, and every base type is below 2048. So `type &
// TYPE_TAB` tests for a table and `type & ~TYPE_TAB` gives the base type: TYPE_INT_TAB is 1 + 2048
// = 2049, and 2049 & ~2048 is 1.
typedef int ParamType2;
enum : ParamType2 {
    TYPE_FLOAT = 0,
    TYPE_INT = 1,
    TYPE_RGBA = 2,
    TYPE_POINT3 = 3,
    TYPE_BOOL = 4,
    TYPE_ANGLE = 5,
    TYPE_PCNT_FRAC = 6,
    TYPE_WORLD = 7,
    TYPE_STRING = 8,
    TYPE_FILENAME = 9,
    TYPE_MTL = 14,
    TYPE_TEXMAP = 15,
    TYPE_INODE = 17,
    TYPE_REFTARG = 18,
    TYPE_INDEX = 19,
    TYPE_FRGBA = 23,
    TYPE_TAB = 2048,
    TYPE_FLOAT_TAB = TYPE_FLOAT + TYPE_TAB,
    TYPE_INT_TAB = TYPE_INT + TYPE_TAB,
    TYPE_RGBA_TAB = TYPE_RGBA + TYPE_TAB,
    TYPE_POINT3_TAB = TYPE_POINT3 + TYPE_TAB,
    TYPE_BOOL_TAB = TYPE_BOOL + TYPE_TAB,
    TYPE_ANGLE_TAB = TYPE_ANGLE + TYPE_TAB,
    TYPE_PCNT_FRAC_TAB = TYPE_PCNT_FRAC + TYPE_TAB,
    TYPE_WORLD_TAB = TYPE_WORLD + TYPE_TAB,
    TYPE_STRING_TAB = TYPE_STRING + TYPE_TAB,
    TYPE_FILENAME_TAB = TYPE_FILENAME + TYPE_TAB,
    TYPE_MTL_TAB = TYPE_MTL + TYPE_TAB,
    TYPE_TEXMAP_TAB = TYPE_TEXMAP + TYPE_TAB,
    TYPE_INODE_TAB = TYPE_INODE + TYPE_TAB,
    TYPE_REFTARG_TAB = TYPE_REFTARG + TYPE_TAB,
    TYPE_FRGBA_TAB = TYPE_FRGBA + TYPE_TAB,
};

// ID is the key that IParamBlock2::GetValue and Count take. type says which GetValue overload fits
// the parameter.
struct ParamDef {
    ParamID ID = 0;
    const MCHAR* int_name = nullptr;  // null for unnamed definitions
    ParamType2 type = TYPE_FLOAT;
};

class HOSTAPI ParamBlockDesc2 {
public:
    ParamBlockDesc2() = default;
    ParamBlockDesc2(const ParamBlockDesc2&) = delete;
    ParamBlockDesc2& operator=(const ParamBlockDesc2&) = delete;
    virtual ~ParamBlockDesc2();
    int Count() const;
    // The index is an unsigned short, so a caller walks the definitions from 0 to Count() - 1 and
    // converts its loop counter.
    ParamDef& GetParamDefByIndex(unsigned short i);
};

class HOSTAPI IParamBlock2 : public ReferenceTarget {
public:
    SClass_ID SuperClassID() override { return PARAMETER_BLOCK2_CLASS_ID; }
    virtual ParamBlockDesc2* GetDesc();

    // The C++ type of `v` selects the overload, so the caller picks the one that matches the
    // definition's type. tabIndex chooses the entry of a table parameter, from 0 to Count(id) - 1,
    // and stays 0 for a single value.
    BOOL GetValue(ParamID id, TimeValue t, float& v, Interval& ivalid, int tabIndex = 0);
    BOOL GetValue(ParamID id, TimeValue t, int& v, Interval& ivalid, int tabIndex = 0);
    BOOL GetValue(ParamID id, TimeValue t, Color& v, Interval& ivalid, int tabIndex = 0);
    BOOL GetValue(ParamID id, TimeValue t, AColor& v, Interval& ivalid, int tabIndex = 0);
    BOOL GetValue(ParamID id, TimeValue t, Point3& v, Interval& ivalid, int tabIndex = 0);
    BOOL GetValue(ParamID id, TimeValue t, const MCHAR*& v, Interval& ivalid, int tabIndex = 0);
    BOOL GetValue(ParamID id, TimeValue t, Mtl*& v, Interval& ivalid, int tabIndex = 0);
    BOOL GetValue(ParamID id, TimeValue t, Texmap*& v, Interval& ivalid, int tabIndex = 0);
    BOOL GetValue(ParamID id, TimeValue t, ReferenceTarget*& v, Interval& ivalid, int tabIndex = 0);
    BOOL GetValue(ParamID id, TimeValue t, INode*& v, Interval& ivalid, int tabIndex = 0);
    // Number of entries of a table parameter (1 for a single value).
    int Count(ParamID id);
};

// The descriptor that plug-ins with parameter blocks derive from.
class HOSTAPI ClassDesc2 : public ClassDesc {
public:
    ClassDesc2();
    ~ClassDesc2() override;
};
