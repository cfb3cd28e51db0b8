// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wait cursor while a scope runs. Scopes nest and may overlap across
// windows: the cursor shows while at least one lives, so no holder can take
// it away from another (Qt's override stack would pop it under a nested
// scope, and a "restore until none" would clear everyone's).

class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

    // True while any scope lives (for tests).
    static bool active();

    // The arrow while a question is asked in the middle of waiting work,
    // inside a WaitCursor's scope; the wait cursor comes back when it goes.
    class Pause
    {
    public:
        Pause();
        ~Pause();
        Pause(const Pause &) = delete;
        Pause &operator=(const Pause &) = delete;
    };
};
