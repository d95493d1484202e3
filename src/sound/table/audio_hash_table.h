#pragma once
// A small string-to-index table: the sum of a name's signed bytes picks the
// bucket, each bucket is a chain.

namespace dnsound {

class AudioHashTable {
public:
    explicit AudioHashTable(int bucketCount);
    virtual ~AudioHashTable();
    AudioHashTable(const AudioHashTable&) = delete;
    AudioHashTable& operator=(const AudioHashTable&) = delete;

    // A name already present keeps its first value.
    void setValue(const char* name, int value);
    // -1 when the name is not present.
    int getValue(const char* name) const;

private:
    struct Entry {
        char* name;
        int value;
        Entry* next;
    };

    int bucketOf(const char* name) const;

    int bucketCount_;
    Entry** buckets_;
};

}  // namespace dnsound
