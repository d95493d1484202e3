#pragma once

// Gives the pages the allocator holds free back to the system. Closing a
// window frees its nodes, layouts and lines all over the heap; without this
// the process keeps them resident, and its memory only ever grows.
void returnFreeMemory();

// Lets the threads other than the main one share one allocator arena. Each
// arena keeps the pages it once used, and the decode, sound and launch
// threads would otherwise each hold their own; they allocate little, so
// sharing costs them nothing measurable. Call before any thread starts.
void shareAllocatorArenas();
