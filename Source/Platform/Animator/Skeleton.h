#pragma once
// The golfer's skeleton and motion records: a tree of named joints with their matrices, motions
// made of frames, skinned meshes built from mesh containers, and the motion file header.

#include "Platform/DXWrap/DXObjects.h"
#include "Platform/DXWrap/DXTypes.h"

#include <cstdint>
#include <string>
#include <vector>

// A joint of the skeleton: its name, its matrices, its next sibling and its first child. A joint
// owns its children and the siblings that follow it.
class BoneJointC
{
public:
    explicit BoneJointC(const char* name = "");
    virtual ~BoneJointC();
    BoneJointC(const BoneJointC&) = delete;
    BoneJointC& operator=(const BoneJointC&) = delete;

    // Makes a joint the first child, or places it right after the first child when there is
    // one already. The joint is owned from then on.
    void AddJoint(BoneJointC* joint);
    // Searches this joint, then its children, then its siblings, by name (exact comparison).
    BoneJointC* FindFrame(const char* name);
    // Copies the rest matrix into the current one and sets the combined one to identity, down
    // the children and along the siblings.
    void ResetMatrix();

    const std::string& GetName() const { return m_name; }
    BoneJointC* GetSibling() const { return m_sibling; }
    BoneJointC* GetChild() const { return m_child; }
    DXMatrix& Current() { return m_current; }
    DXMatrix& Combined() { return m_combined; }
    DXMatrix& Rest() { return m_rest; }
    DXMatrix& Extra() { return m_extra; }

private:
    std::string m_name;
    DXMatrix m_current;
    DXMatrix m_combined;
    DXMatrix m_rest;
    DXMatrix m_extra;
    BoneJointC* m_sibling = nullptr;
    BoneJointC* m_child = nullptr;
};

// A joint's keys in a motion: rotations and translations per frame.
class MotionJointC
{
public:
    MotionJointC() = default;
    virtual ~MotionJointC() = default;
    std::vector<float>& Rotations() { return m_rotations; }
    std::vector<float>& Translations() { return m_translations; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool on) { m_enabled = on; }

private:
    std::vector<float> m_rotations;
    std::vector<float> m_translations;
    bool m_enabled = true;
};

// One frame of a motion: the root's translation and the time it stands at.
struct AnimFrameS
{
    float rootX = 0.0f;
    float rootY = 0.0f;
    float rootZ = 0.0f;
    float time = 0.0f;
};

class MotionC
{
public:
    enum : int
    {
        MaxFrames = 200,
    };

    MotionC();
    virtual ~MotionC();
    MotionC(const MotionC&) = delete;
    MotionC& operator=(const MotionC&) = delete;

    // Appends a frame; a motion holds at most 200 (false when full). Owned frames are deleted
    // with the motion.
    bool AddAnimationFrame(AnimFrameS* frame);
    void SetOwnsFrames(bool owns) { m_ownsFrames = owns; }
    int GetFrameCount() const { return m_frameCount; }
    AnimFrameS* GetAnimationFrame(int index) const;
    BoneJointC* GetRoot() const { return m_root; }
    BoneJointC* FindFrame(const char* name) { return m_root->FindFrame(name); }
    // The root's translation at a frame (zero outside the frames).
    DXVector3 GetRootTranslation(int frame) const;

private:
    BoneJointC* m_root;
    int m_frameCount = 0;
    bool m_ownsFrames = true;
    AnimFrameS* m_frames[MaxFrames] = {};
};

// A piece of a skinned mesh. The optional remap turns a bone index into a matrix index.
class SMeshContainer
{
public:
    SMeshContainer() = default;
    virtual ~SMeshContainer();
    SMeshContainer(const SMeshContainer&) = delete;
    SMeshContainer& operator=(const SMeshContainer&) = delete;

    std::vector<DXMatrix>& Matrices() { return m_matrices; }
    std::vector<int>& Remap() { return m_remap; }
    void SetVertexBuffer(CVertexBufferBase* buffer);
    void SetIndexBuffer(CIndexBufferBase* buffer);
    // The matrix of an index, through the remap when there is one and its entry is not -1.
    // Null for an index with no matrix.
    const DXMatrix* GetMatrix(int index) const;
    SMeshContainer* GetNext() const { return m_next; }
    void SetNext(SMeshContainer* next) { m_next = next; }

private:
    std::vector<DXMatrix> m_matrices;
    std::vector<int> m_remap;
    CVertexBufferBase* m_vertices = nullptr;
    CIndexBufferBase* m_indices = nullptr;
    SMeshContainer* m_next = nullptr;
};

class SkinnedMeshC
{
public:
    SkinnedMeshC() = default;
    virtual ~SkinnedMeshC();
    SkinnedMeshC(const SkinnedMeshC&) = delete;
    SkinnedMeshC& operator=(const SkinnedMeshC&) = delete;

    // Puts a container at the head of the chain (owned).
    void AddMesh(SMeshContainer* mesh);
    SMeshContainer* GetMeshes() const { return m_meshes; }
    void UpdateWorldMat(const DXMatrix& world) { m_world = world; }
    const DXMatrix& GetWorldMat() const { return m_world; }
    std::vector<DXMatrix>& GetBoundMatrices() { return m_bound; }
    MotionC* GetBoundMotion() const { return m_motion; }
    void BindMotion(MotionC* motion) { m_motion = motion; }
    void SetExtents(const DXVector3& minimum, const DXVector3& maximum);
    void GetExtents(DXVector3* minimum, DXVector3* maximum) const;

private:
    SMeshContainer* m_meshes = nullptr;
    DXMatrix m_world = DXMatrix::Identity();
    std::vector<DXMatrix> m_bound;
    MotionC* m_motion = nullptr;
    DXVector3 m_min;
    DXVector3 m_max;
};

// The header of a golfer motion file, read through a bounds-checked reader.
class CHGMotion
{
public:
    // Header: "HGM1", frame count (int16), frame rate (float32), then per frame the root's
    // translation (three float32). Answers false, and stays unloaded, for a short or damaged
    // record or a frame count outside 1..MotionC::MaxFrames.
    bool Load(const uint8_t* data, size_t size);
    bool IsLoaded() const { return m_loaded; }
    int16_t FrameCount() const { return m_frameCount; }
    float FrameRate() const { return m_frameRate; }
    static size_t HeaderSize() { return 10; }
    DXVector3 GetRootTranslation(int frame) const;

private:
    bool m_loaded = false;
    int16_t m_frameCount = 0;
    float m_frameRate = 0.0f;
    std::vector<DXVector3> m_root;
};

// Records copied whole.
#pragma pack(push, 1)
struct SkeletonJointC
{
    char name[32];
    int32_t parent;
    float offset[3];
};
static_assert(sizeof(SkeletonJointC) == 48, "a skeleton joint record is 48 bytes");

struct SlerpMotionC
{
    float from[4];
    float to[4];
    float t;
};
static_assert(sizeof(SlerpMotionC) == 36, "a slerp record is 36 bytes");

struct GolferImpact
{
    float clubSpeed;
    float faceAngle;
    float path;
    float impactTime;
};
static_assert(sizeof(GolferImpact) == 16, "an impact record is 16 bytes");
#pragma pack(pop)

// Body motions: each only destroys its base.
class BodyMotionBase
{
public:
    virtual ~BodyMotionBase() = default;
    virtual bool AutoDelete() const { return false; }
};
class BodyMove : public BodyMotionBase
{
};
class BodyRotate : public BodyMotionBase
{
};
class ShotSetupMotion : public BodyMotionBase
{
};
class GolferDropMotion : public BodyMotionBase
{
};
class GolferHumanSwing : public BodyMotionBase
{
public:
    bool AutoDelete() const override { return true; }
};
class GolferReplaySwing : public BodyMotionBase
{
};
