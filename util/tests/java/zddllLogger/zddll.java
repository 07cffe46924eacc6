package zddllLogger;

// The Java side of the utility library's logging entry.
public class zddll {
  static {
    System.loadLibrary("zddll");
  }

  public static native void callZDmsg(int severity, String text);
}
