#pragma once
// Called at every point where a long loop lets the window work; the loop checks blnStop after it.
#include <functional>

using Yield = std::function<void()>;
