// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One installed implementation of an interface for the whole process (the
// prompter, the status sink): front ends install theirs, tests install
// doubles for a scope. Not owned.

template <class Interface>
class ProcessWide
{
public:
    // The installed one, or `fallback` when none is.
    static Interface *get(Interface *fallback) { return s_current ? s_current : fallback; }
    static void set(Interface *installed) { s_current = installed; }

    // Installs one for the life of a scope and restores the previous one.
    class Scope
    {
    public:
        explicit Scope(Interface *installed) : m_previous(s_current) { s_current = installed; }
        ~Scope() { s_current = m_previous; }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        Interface *m_previous;
    };

private:
    static inline Interface *s_current = nullptr;
};
