/*
 * Asks glibc to release free heap memory; with other C libraries it does nothing.
 */
#include "core/freed_heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void return_freed_heap()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
