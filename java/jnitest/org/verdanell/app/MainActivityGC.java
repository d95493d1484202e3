package org.verdanell.app;

/** Test stand-in for the second activity, whose setNewsFeed is an instance method. */
public final class MainActivityGC {
    public native void setNewsFeed(byte[] json);

    public static void deliverNewsFeed(byte[] json) { new MainActivityGC().setNewsFeed(json); }
}
