package org.verdanell.jnitest;

/**
 * The bridge's method names with other signatures, or not static: none of
 * them may be called.
 */
public final class WrongSignatureActivity {
    private WrongSignatureActivity() {}

    public static Object getLang() { CallLog.add("getLang"); return "ja"; }
    public static void login(int attempt) { CallLog.add("login"); }
    public static int logout() { CallLog.add("logout"); return 0; }
    public static int isLoggedIn() { CallLog.add("isLoggedIn"); return 1; }
    public static void showLeaderboard(long board) { CallLog.add("showLeaderboard"); }
    public static String loadDailyResults(int board) { CallLog.add("loadDailyResults"); return "1"; }
    public static void postAchievement(String id) { CallLog.add("postAchievement"); }
    public static void postScore(int board, long value) { CallLog.add("postScore"); }
    public static void setNotificationsEnabled(int on) { CallLog.add("setNotificationsEnabled"); }
    public void initApplilink() { CallLog.add("initApplilink"); }
    public void checkApplilinkStatus() { CallLog.add("checkApplilinkStatus"); }
    public static boolean displayApplilinkAppList() { CallLog.add("displayApplilinkAppList"); return true; }
    public static void openURL(CharSequence url) { CallLog.add("openURL"); }
}
