#pragma once
// Progress of a long engine operation (loading a level, preloading a course). The program's load
// box implements it and hands it to the engine; the course data's swap files report to it while
// they are made, which is why it is declared down here.

class LoadStatus
{
public:
    virtual ~LoadStatus() = default;
    // Reports the part done (0.0 to 1.0 of the current range); answers false once cancelled.
    virtual bool Update(float part) = 0;
    // The range the next reports cover; a start of -1 keeps the progress shown now.
    virtual void SetRange(float start, float end) = 0;
    virtual bool IsCancelled() = 0;
};
