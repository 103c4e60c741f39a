/*
 * Holds the joint tree, the motions, the mesh chains and the reader of motion records. Joints form
 * a first-child and next-sibling tree, which searching and resetting walk by looping along
 * siblings and recursing into children. Ownership runs through raw pointers: a joint frees its
 * subtree, a motion its root and, if told so, its frames, and a skinned mesh its containers.
 * Motion records are parsed through a small reader that fails at the end of the data.
 */
#include "Platform/Animator/Skeleton.h"

#include <cmath>
#include <cstring>

BoneJointC::BoneJointC(const char* name)
    : m_name(name ? name : ""), m_current(DXMatrix::Identity()), m_combined(DXMatrix::Identity()),
      m_rest(DXMatrix::Identity())
{
}

BoneJointC::~BoneJointC()
{
    // The child's own destructor frees that child's siblings, so recursion goes only as deep as
    // the tree's levels.
    delete m_child;
    // Siblings are let go one by one, so that a long chain does not recurse deeply.
    BoneJointC* sibling = m_sibling;
    m_sibling = nullptr;
    while (sibling)
    {
        BoneJointC* next = sibling->m_sibling;
        sibling->m_sibling = nullptr;
        delete sibling;
        sibling = next;
    }
}

// With children A, B and a new joint J that brings K, the order becomes A, J, K, B. The joint must
// not already be among the children, or the chain would loop back on itself.
void BoneJointC::AddJoint(BoneJointC* joint)
{
    if (!joint || joint == this)
        return;
    if (!m_child)
    {
        m_child = joint;
        return;
    }
    // Keep whatever siblings the new joint brings after it, then the rest of the chain.
    BoneJointC* last = joint;
    while (last->m_sibling)
        last = last->m_sibling;
    last->m_sibling = m_child->m_sibling;
    m_child->m_sibling = joint;
}

BoneJointC* BoneJointC::FindFrame(const char* name)
{
    if (!name)
        return nullptr;
    // The walk is depth first, so of two joints with the same name the one met first wins.
    // Siblings of the starting joint are searched too, but not its parent.
    for (BoneJointC* joint = this; joint; joint = joint->m_sibling)
    {
        if (joint->m_name == name)
            return joint;
        if (joint->m_child)
            if (BoneJointC* found = joint->m_child->FindFrame(name))
                return found;
    }
    return nullptr;
}

void BoneJointC::ResetMatrix()
{
    for (BoneJointC* joint = this; joint; joint = joint->m_sibling)
    {
        joint->m_current = joint->m_rest;
        joint->m_combined = DXMatrix::Identity();
        if (joint->m_child)
            joint->m_child->ResetMatrix();
    }
}

MotionC::MotionC() : m_root(new BoneJointC("root")) {}

// The ownership flag is read here, so its last setting decides for all frames at once. An owned
// frame must be appended only once, or it would be deleted twice.
MotionC::~MotionC()
{
    if (m_ownsFrames)
        for (int i = 0; i < m_frameCount; ++i)
            delete m_frames[i];
    delete m_root;
}

bool MotionC::AddAnimationFrame(AnimFrameS* frame)
{
    // On false the frame is not stored and remains the caller's to free.
    if (!frame || m_frameCount >= MaxFrames)
        return false;
    m_frames[m_frameCount++] = frame;
    return true;
}

AnimFrameS* MotionC::GetAnimationFrame(int index) const
{
    if (index < 0 || index >= m_frameCount)
        return nullptr;
    return m_frames[index];
}

DXVector3 MotionC::GetRootTranslation(int frame) const
{
    const AnimFrameS* f = GetAnimationFrame(frame);
    if (!f)
        return DXVector3();
    return DXVector3{f->rootX, f->rootY, f->rootZ};
}

SMeshContainer::~SMeshContainer()
{
    delete m_vertices;
    delete m_indices;
}

void SMeshContainer::SetVertexBuffer(CVertexBufferBase* buffer)
{
    // Setting the buffer already held must not free it, since the same pointer is stored again
    // below.
    if (buffer != m_vertices)
        delete m_vertices;
    m_vertices = buffer;
}

void SMeshContainer::SetIndexBuffer(CIndexBufferBase* buffer)
{
    if (buffer != m_indices)
        delete m_indices;
    m_indices = buffer;
}

const DXMatrix* SMeshContainer::GetMatrix(int index) const
{
    if (index < 0)
        return nullptr;
    // With a remap of {2, -1}, index 0 becomes 2, while 1 and anything past the remap's end keep
    // their own value. The result is range-checked again below, because a remap entry can hold any
    // number.
    if (!m_remap.empty() && static_cast<size_t>(index) < m_remap.size() &&
        m_remap[static_cast<size_t>(index)] != -1)
        index = m_remap[static_cast<size_t>(index)];
    if (index < 0 || static_cast<size_t>(index) >= m_matrices.size())
        return nullptr;
    return &m_matrices[static_cast<size_t>(index)];
}

SkinnedMeshC::~SkinnedMeshC()
{
    SMeshContainer* mesh = m_meshes;
    while (mesh)
    {
        // A container does not free its successor, so the link has to be read before the delete.
        SMeshContainer* next = mesh->GetNext();
        delete mesh;
        mesh = next;
    }
}

void SkinnedMeshC::AddMesh(SMeshContainer* mesh)
{
    if (!mesh)
        return;
    // This overwrites the container's own link, so containers go in one at a time and end up in
    // reverse order of adding.
    mesh->SetNext(m_meshes);
    m_meshes = mesh;
}

void SkinnedMeshC::SetExtents(const DXVector3& minimum, const DXVector3& maximum)
{
    m_min = minimum;
    m_max = maximum;
}

void SkinnedMeshC::GetExtents(DXVector3* minimum, DXVector3* maximum) const
{
    if (minimum)
        *minimum = m_min;
    if (maximum)
        *maximum = m_max;
}

namespace
{
// Reads little-endian values from a buffer without ever passing its end.
class Reader
{
public:
    Reader(const uint8_t* data, size_t size) : m_data(data), m_size(data ? size : 0) {}
    bool Bytes(void* out, size_t count)
    {
        // The position never exceeds the size, so the subtraction cannot wrap, whereas adding
        // count to the position could.
        if (count > m_size - m_pos)
            return false;
        std::memcpy(out, m_data + m_pos, count);
        m_pos += count;
        return true;
    }
    bool Int16(int16_t& out)
    {
        uint8_t b[2];
        if (!Bytes(b, 2))
            return false;
        out = static_cast<int16_t>(b[0] | (b[1] << 8));
        return true;
    }
    bool Float(float& out)
    {
        uint8_t b[4];
        if (!Bytes(b, 4))
            return false;
        uint32_t bits = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                        (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
        std::memcpy(&out, &bits, 4);
        // Infinities and NaN count as failed reads, which lets Load compare the rate without a NaN
        // slipping through.
        return std::isfinite(out);
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};
} // namespace

bool CHGMotion::Load(const uint8_t* data, size_t size)
{
    Reader in(data, size);
    char magic[4];
    int16_t count = 0;
    float rate = 0.0f;
    if (!in.Bytes(magic, 4) || std::memcmp(magic, "HGM1", 4) != 0 || !in.Int16(count) || !in.Float(rate))
        return false;
    if (count < 1 || count > MotionC::MaxFrames || rate <= 0.0f)
        return false;
    std::vector<DXVector3> root(static_cast<size_t>(count));
    for (DXVector3& v : root)
        if (!in.Float(v.x) || !in.Float(v.y) || !in.Float(v.z))
            return false;
    // Members change only after the whole record has been read, so a failed load leaves an earlier
    // one intact. Two frames need 10 + 2 * 12 = 34 bytes; bytes after that are ignored.
    m_loaded = true;
    m_frameCount = count;
    m_frameRate = rate;
    m_root.swap(root);
    return true;
}

DXVector3 CHGMotion::GetRootTranslation(int frame) const
{
    if (!m_loaded || frame < 0 || frame >= m_frameCount)
        return DXVector3();
    return m_root[static_cast<size_t>(frame)];
}
