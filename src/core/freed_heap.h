#pragma once

// Gives the memory that reads have freed back to the system. The C library keeps freed memory
// for reuse in the pool of the thread that freed it, so every worker thread that once ran a big
// read would otherwise go on holding its peak.
void return_freed_heap();
