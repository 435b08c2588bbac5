// Stand-in for the host's triangle mesh: vertices, faces with their material
// ids, and the vertex-colour channel (map channel 0).
#pragma once

#include "maxtypes.h"

typedef unsigned short MtlID;
typedef Point3 VertColor;

// A face keeps its material id in the upper 16 bits of its flags.
#define FACE_MATID_SHIFT 16
#define FACE_MATID_MASK 0xFFFF

class Face {
public:
    DWORD v[3] = {0, 0, 0};
    DWORD smGroup = 0;
    DWORD flags = 0;
    void setVerts(int a, int b, int c)
    {
        v[0] = static_cast<DWORD>(a);
        v[1] = static_cast<DWORD>(b);
        v[2] = static_cast<DWORD>(c);
    }
    MtlID getMatID() const { return static_cast<MtlID>((flags >> FACE_MATID_SHIFT) & FACE_MATID_MASK); }
    void setMatID(MtlID id)
    {
        flags = (flags & ~(static_cast<DWORD>(FACE_MATID_MASK) << FACE_MATID_SHIFT)) |
                (static_cast<DWORD>(id) << FACE_MATID_SHIFT);
    }
};

// A face of a map channel: indices into that channel's vertices.
class TVFace {
public:
    DWORD t[3] = {0, 0, 0};
    void setTVerts(DWORD a, DWORD b, DWORD c)
    {
        t[0] = a;
        t[1] = b;
        t[2] = c;
    }
};

class HOSTAPI Mesh {
public:
    Mesh();
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    int numVerts = 0;
    int numFaces = 0;
    Point3* verts = nullptr;
    Face* faces = nullptr;
    int numCVerts = 0;
    VertColor* vertCol = nullptr;
    TVFace* vcFace = nullptr;  // one per face once set

    BOOL setNumVerts(int ct, BOOL keep = FALSE, BOOL synchSel = TRUE);
    BOOL setNumFaces(int ct, BOOL keep = FALSE, BOOL synchSel = TRUE);
    BOOL setNumVertCol(int ct, BOOL keep = FALSE);
    BOOL setNumVCFaces(int ct, BOOL keep = FALSE, int oldCt = 0);
    int getNumVerts() const { return numVerts; }
    int getNumFaces() const { return numFaces; }
    int getNumVertCol() const { return numCVerts; }
    // Tells the host that the geometry changed, so cached data is rebuilt.
    void InvalidateGeomCache();
};
