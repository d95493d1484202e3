package org.verdanell.jnitest;

/** The static calls that the test classes received, one line each. */
public final class CallLog {
    private static final StringBuilder log = new StringBuilder();

    private CallLog() {}

    public static synchronized void add(String call) {
        if (log.length() > 0) log.append('\n');
        log.append(escape(call));
    }

    /** Everything logged since the last take, then an empty log. */
    public static synchronized String take() {
        String calls = log.toString();
        log.setLength(0);
        return calls;
    }

    /** Non-ASCII code points as \\u{hex}, so the native test reads the log as plain ASCII. */
    private static String escape(String text) {
        StringBuilder out = new StringBuilder();
        text.codePoints().forEach(cp -> {
            if (cp >= 0x20 && cp < 0x7f) out.append((char) cp);
            else out.append("\\u{").append(Integer.toHexString(cp)).append('}');
        });
        return out.toString();
    }
}
