package org.verdanell.app;

/** Test stand-in for the ad network class: calls the game's natives as the network answers. */
public final class Applilink {
    private Applilink() {}

    public static native void updateJNI(int status, int unreadCount);
    public static native void fireCallbackJNI();
    public static native void adListErrorJNI();

    public static void deliverStatus(int status, int unreadCount) {
        updateJNI(status, unreadCount);
        fireCallbackJNI();
    }

    public static void deliverListError() { adListErrorJNI(); }
}
