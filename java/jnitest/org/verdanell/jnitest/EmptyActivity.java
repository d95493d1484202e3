package org.verdanell.jnitest;

/** An activity class without any of the bridge's methods. */
public final class EmptyActivity {
    private EmptyActivity() {}
}
