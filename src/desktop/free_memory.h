#pragma once

// Gives the pages the allocator holds free back to the system. Closing a
// window frees its nodes, layouts and lines all over the heap; without this
// the process keeps them resident, and its memory only ever grows.
void returnFreeMemory();
