package org.verdanell.jnitest;

/** Loads the native library from app code, as the activity does, so its natives bind to the app's classes. */
public final class NativeLoader {
    private NativeLoader() {}

    public static void load(String path) {
        System.load(path);
    }
}
