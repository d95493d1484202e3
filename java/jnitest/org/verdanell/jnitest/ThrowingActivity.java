package org.verdanell.jnitest;

/** Every bridge method with the right signature, each throwing once it has logged the call. */
public final class ThrowingActivity {
    private ThrowingActivity() {}

    private static RuntimeException fail(String call) {
        CallLog.add(call);
        return new IllegalStateException(call + " failed");
    }

    public static String getLang() { throw fail("getLang()"); }
    public static void login() { throw fail("login()"); }
    public static void logout() { throw fail("logout()"); }
    public static boolean isLoggedIn() { throw fail("isLoggedIn()"); }
    public static void showLeaderboard(int board) { throw fail("showLeaderboard(" + board + ")"); }
    public static String[] loadDailyResults(int board) { throw fail("loadDailyResults(" + board + ")"); }
    public static void postAchievement(int id) { throw fail("postAchievement(" + id + ")"); }
    public static void postScore(int board, int value) { throw fail("postScore(" + board + ", " + value + ")"); }
    public static void setNotificationsEnabled(boolean on) { throw fail("setNotificationsEnabled(" + on + ")"); }
    public static void initApplilink() { throw fail("initApplilink()"); }
    public static void checkApplilinkStatus() { throw fail("checkApplilinkStatus()"); }
    public static void displayApplilinkAppList() { throw fail("displayApplilinkAppList()"); }
    public static void openURL(String url) { throw fail("openURL(" + url + ")"); }
}
