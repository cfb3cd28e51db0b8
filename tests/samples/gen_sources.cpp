// SPDX-License-Identifier: GPL-3.0-or-later
// The installation generator is a program, not a library; its sources are
// compiled into this test program as well so that the tests drive it directly.
#include "../../tools/gen-installation/generator.cpp"
#include "../../tools/gen-installation/simisatext.cpp"
