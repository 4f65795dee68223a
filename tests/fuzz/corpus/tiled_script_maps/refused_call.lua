return {
  width = os.execute("true"),
}
