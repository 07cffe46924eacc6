package zddllLogger;

// Logs its second argument with the severity in its first.
public class Probe {
  public static void main(String[] args) {
    zddll.callZDmsg(Integer.parseInt(args[0]), args[1]);
  }
}
