/*
 * Maps names to integers through an array of linked chains. Adding and looking up both pick the
 * chain with bucketOf, and the table owns a copy of each name, freed in the destructor.
 */
#include "sound/table/audio_hash_table.h"

#include <cstring>

namespace dnsound {

AudioHashTable::AudioHashTable(int bucketCount)
    : bucketCount_(bucketCount > 0 ? bucketCount : 1),  // an empty table still has one chain
      buckets_(new Entry*[static_cast<unsigned>(bucketCount_)]()) {}

AudioHashTable::~AudioHashTable() {
    for (int i = 0; i < bucketCount_; ++i) {
        Entry* e = buckets_[i];
        while (e) {
            Entry* next = e->next;
            delete[] e->name;
            delete e;
            e = next;
        }
    }
    delete[] buckets_;
}

int AudioHashTable::bucketOf(const char* name) const {
    int sum = 0;
    for (const char* p = name; *p; ++p) sum += static_cast<signed char>(*p);
    int bucket = sum % bucketCount_;
    // The remainder takes the sign of the sum, which bytes above 127 can make negative: with 10
    // buckets, -61 gives -1 and then 9.
    return bucket < 0 ? bucket + bucketCount_ : bucket;
}

void AudioHashTable::setValue(const char* name, int value) {
    if (!name) return;
    int bucket = bucketOf(name);
    for (Entry* e = buckets_[bucket]; e; e = e->next) {
        if (std::strcmp(e->name, name) == 0) return;
    }
    // Copied with its terminator, so the caller's string need not outlive the call.
    std::size_t length = std::strlen(name);
    auto* entry = new Entry{new char[length + 1], value, buckets_[bucket]};
    std::memcpy(entry->name, name, length + 1);
    buckets_[bucket] = entry;
}

int AudioHashTable::getValue(const char* name) const {
    if (!name) return -1;
    for (Entry* e = buckets_[bucketOf(name)]; e; e = e->next) {
        if (std::strcmp(e->name, name) == 0) return e->value;
    }
    return -1;
}

}  // namespace dnsound
