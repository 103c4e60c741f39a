#pragma once
// Animators: the lists of drawn objects that the displays show. Every animator's objects belong
// to the one live scene of the process (Scene.h), drawn by sort order. The whole animation
// library is stepped and paused process-wide: the engine's animation manager calls
// UpdateAnimations once per step of the program.

#include "Platform/Animator/Animate.h"

#include <vector>

class Animator
{
public:
    Animator() = default;
    // Lets go of every object it still holds (those that delete themselves are deleted).
    virtual ~Animator();
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    // Takes an object into the list (out of any other animator), above the objects of its sort
    // order. Adding an object that the list already holds changes nothing.
    void AddAnimation(Animate* object);
    // Lets go of an object; it is not deleted.
    void RemoveAnimation(Animate* object);
    // Puts an object above the others of its sort order.
    void SortAnimation(Animate* object);
    bool Contains(const Animate* object) const;
    int GetCount() const;
    // The objects in drawing order.
    std::vector<Animate*> GetAnimations() const;
    // Lets go of every object (deleting those that delete themselves).
    void RemoveAll();

    // The animator that the engine's animation manager numbers 0.
    static Animator* GetMain();

    // Steps every object of the scene once on the process clock: fades move on, runs advance,
    // objects that are done and delete themselves are deleted. Does nothing while paused.
    static void UpdateAnimations();
    static void Pause();
    static void Play();
    static bool IsPaused();
    static int GetUpdateCount();
};
