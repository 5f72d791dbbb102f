#pragma once

// What a cell says about the clock: the lesson going on now, or the one that comes next.
enum class LessonMark { None, Now, Next };
