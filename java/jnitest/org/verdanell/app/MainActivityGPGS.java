package org.verdanell.app;

import org.verdanell.jnitest.CallLog;

/** Test stand-in for the activity: logs each static call and returns the answers the test set. */
public final class MainActivityGPGS {
    private static String lang = "";
    private static boolean loggedIn = false;
    private static String[] dailyResults = null;

    private MainActivityGPGS() {}

    public static void answerLang(String code) { lang = code; }
    public static void answerLoggedIn(boolean state) { loggedIn = state; }
    public static void answerDailyResults(String[] results) { dailyResults = results; }

    public static String getLang() { CallLog.add("getLang()"); return lang; }
    public static void login() { CallLog.add("login()"); }
    public static void logout() { CallLog.add("logout()"); }
    public static boolean isLoggedIn() { CallLog.add("isLoggedIn()"); return loggedIn; }
    public static void showLeaderboard(int board) { CallLog.add("showLeaderboard(" + board + ")"); }

    public static String[] loadDailyResults(int board) {
        CallLog.add("loadDailyResults(" + board + ")");
        return dailyResults;
    }

    public static void postAchievement(int id) { CallLog.add("postAchievement(" + id + ")"); }
    public static void postScore(int board, int value) { CallLog.add("postScore(" + board + ", " + value + ")"); }
    public static void setNotificationsEnabled(boolean on) { CallLog.add("setNotificationsEnabled(" + on + ")"); }
    public static void initApplilink() { CallLog.add("initApplilink()"); }
    public static void checkApplilinkStatus() { CallLog.add("checkApplilinkStatus()"); }
    public static void displayApplilinkAppList() { CallLog.add("displayApplilinkAppList()"); }
    public static void openURL(String url) { CallLog.add("openURL(" + url + ")"); }

    public static native void setNewsFeed(byte[] json);

    /** What the activity does when a feed arrives: hands it to the game. */
    public static void deliverNewsFeed(byte[] json) { setNewsFeed(json); }
}
